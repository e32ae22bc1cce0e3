# Empty dependencies file for crown_icongen.
# This may be replaced when dependencies are built.
