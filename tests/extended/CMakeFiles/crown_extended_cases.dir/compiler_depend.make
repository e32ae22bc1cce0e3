# Empty compiler generated dependencies file for crown_extended_cases.
# This may be replaced when dependencies are built.
