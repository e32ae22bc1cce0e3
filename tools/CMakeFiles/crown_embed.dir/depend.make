# Empty dependencies file for crown_embed.
# This may be replaced when dependencies are built.
