# Empty dependencies file for crown_fast_tests.
# This may be replaced when dependencies are built.
