# Empty dependencies file for crown_fast.
# This may be replaced when dependencies are built.
