file(REMOVE_RECURSE
  "../../generated/golden_screens.cpp"
  "CMakeFiles/crown_checks.dir/__/__/generated/golden_screens.cpp.o"
  "CMakeFiles/crown_checks.dir/__/__/generated/golden_screens.cpp.o.d"
  "CMakeFiles/crown_checks.dir/bench_environment.cpp.o"
  "CMakeFiles/crown_checks.dir/bench_environment.cpp.o.d"
  "CMakeFiles/crown_checks.dir/bench_host.cpp.o"
  "CMakeFiles/crown_checks.dir/bench_host.cpp.o.d"
  "CMakeFiles/crown_checks.dir/checked_run.cpp.o"
  "CMakeFiles/crown_checks.dir/checked_run.cpp.o.d"
  "CMakeFiles/crown_checks.dir/golden.cpp.o"
  "CMakeFiles/crown_checks.dir/golden.cpp.o.d"
  "CMakeFiles/crown_checks.dir/verify_host.cpp.o"
  "CMakeFiles/crown_checks.dir/verify_host.cpp.o.d"
  "libcrown_checks.a"
  "libcrown_checks.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/crown_checks.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
