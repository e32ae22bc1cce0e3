# Empty compiler generated dependencies file for crown_platform_tests.
# This may be replaced when dependencies are built.
