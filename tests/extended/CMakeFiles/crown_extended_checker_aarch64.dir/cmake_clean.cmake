file(REMOVE_RECURSE
  "CMakeFiles/crown_extended_checker_aarch64"
  "aarch64/crown_extended_checker"
)

# Per-language clean rules from dependency scanning.
foreach(lang )
  include(CMakeFiles/crown_extended_checker_aarch64.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
