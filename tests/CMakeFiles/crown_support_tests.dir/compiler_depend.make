# Empty compiler generated dependencies file for crown_support_tests.
# This may be replaced when dependencies are built.
