# Empty dependencies file for crown_bench.
# This may be replaced when dependencies are built.
