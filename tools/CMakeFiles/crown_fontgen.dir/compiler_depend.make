# Empty compiler generated dependencies file for crown_fontgen.
# This may be replaced when dependencies are built.
