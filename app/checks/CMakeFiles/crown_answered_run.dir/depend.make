# Empty dependencies file for crown_answered_run.
# This may be replaced when dependencies are built.
