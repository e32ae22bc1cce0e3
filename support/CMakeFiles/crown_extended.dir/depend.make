# Empty dependencies file for crown_extended.
# This may be replaced when dependencies are built.
