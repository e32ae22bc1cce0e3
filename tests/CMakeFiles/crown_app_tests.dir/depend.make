# Empty dependencies file for crown_app_tests.
# This may be replaced when dependencies are built.
