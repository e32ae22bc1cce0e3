# Empty dependencies file for crown_checks.
# This may be replaced when dependencies are built.
