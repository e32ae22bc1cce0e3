# Empty dependencies file for crown_renderer.
# This may be replaced when dependencies are built.
