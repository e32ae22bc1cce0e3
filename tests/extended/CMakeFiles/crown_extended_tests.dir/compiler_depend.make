# Empty compiler generated dependencies file for crown_extended_tests.
# This may be replaced when dependencies are built.
