# Empty custom commands generated dependencies file for crown_install_files.
# This may be replaced when dependencies are built.
