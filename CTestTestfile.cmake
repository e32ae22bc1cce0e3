# CMake generated Testfile for 
# Source directory: /work/main
# Build directory: /work/main
# 
# This file includes the relevant testing commands required for 
# testing this directory and lists subdirectories to be tested as well.
subdirs("tools")
subdirs("platform")
subdirs("support")
subdirs("renderer")
subdirs("fast")
subdirs("app")
subdirs("packaging")
subdirs("tests")
subdirs("bench")
