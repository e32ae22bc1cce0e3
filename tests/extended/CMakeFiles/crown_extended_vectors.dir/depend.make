# Empty dependencies file for crown_extended_vectors.
# This may be replaced when dependencies are built.
