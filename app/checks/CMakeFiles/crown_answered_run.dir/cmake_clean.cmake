file(REMOVE_RECURSE
  "CMakeFiles/crown_answered_run.dir/answered_run.cpp.o"
  "CMakeFiles/crown_answered_run.dir/answered_run.cpp.o.d"
  "libcrown_answered_run.a"
  "libcrown_answered_run.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/crown_answered_run.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
