# Empty dependencies file for crown_extended_checker.
# This may be replaced when dependencies are built.
