# Empty dependencies file for crown_faults_tests.
# This may be replaced when dependencies are built.
