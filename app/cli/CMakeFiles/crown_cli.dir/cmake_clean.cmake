file(REMOVE_RECURSE
  "CMakeFiles/crown_cli.dir/crown_main.cpp.o"
  "CMakeFiles/crown_cli.dir/crown_main.cpp.o.d"
  "CMakeFiles/crown_cli.dir/options.cpp.o"
  "CMakeFiles/crown_cli.dir/options.cpp.o.d"
  "libcrown_cli.a"
  "libcrown_cli.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/crown_cli.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
