# Empty custom commands generated dependencies file for crown_extended_checker_aarch64.
# This may be replaced when dependencies are built.
