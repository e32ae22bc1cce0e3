file(REMOVE_RECURSE
  "CMakeFiles/crown_bench.dir/extended_bench.cpp.o"
  "CMakeFiles/crown_bench.dir/extended_bench.cpp.o.d"
  "CMakeFiles/crown_bench.dir/recording_bench.cpp.o"
  "CMakeFiles/crown_bench.dir/recording_bench.cpp.o.d"
  "CMakeFiles/crown_bench.dir/stages_bench.cpp.o"
  "CMakeFiles/crown_bench.dir/stages_bench.cpp.o.d"
  "crown_bench"
  "crown_bench.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/crown_bench.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
