# Empty compiler generated dependencies file for crown_platform.
# This may be replaced when dependencies are built.
