# Empty compiler generated dependencies file for crown_close_window.
# This may be replaced when dependencies are built.
