file(REMOVE_RECURSE
  "CMakeFiles/crown_trig_pins_gen.dir/mpfr_oracle.cpp.o"
  "CMakeFiles/crown_trig_pins_gen.dir/mpfr_oracle.cpp.o.d"
  "CMakeFiles/crown_trig_pins_gen.dir/trig_pins_gen.cpp.o"
  "CMakeFiles/crown_trig_pins_gen.dir/trig_pins_gen.cpp.o.d"
  "crown_trig_pins_gen"
  "crown_trig_pins_gen.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/crown_trig_pins_gen.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
