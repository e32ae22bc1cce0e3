# Empty dependencies file for crown_support.
# This may be replaced when dependencies are built.
