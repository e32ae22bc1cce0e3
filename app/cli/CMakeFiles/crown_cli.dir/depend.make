# Empty dependencies file for crown_cli.
# This may be replaced when dependencies are built.
