# Empty dependencies file for crown_soak_tests.
# This may be replaced when dependencies are built.
