# Empty compiler generated dependencies file for crown_renderer_tests.
# This may be replaced when dependencies are built.
