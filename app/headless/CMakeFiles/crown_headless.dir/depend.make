# Empty dependencies file for crown_headless.
# This may be replaced when dependencies are built.
