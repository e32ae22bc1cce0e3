# Empty compiler generated dependencies file for crown.
# This may be replaced when dependencies are built.
