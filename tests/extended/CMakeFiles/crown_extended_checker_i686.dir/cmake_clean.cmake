file(REMOVE_RECURSE
  "CMakeFiles/crown_extended_checker_i686"
  "i686/crown_extended_checker"
)

# Per-language clean rules from dependency scanning.
foreach(lang )
  include(CMakeFiles/crown_extended_checker_i686.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
