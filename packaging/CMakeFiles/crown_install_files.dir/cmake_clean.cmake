file(REMOVE_RECURSE
  "CMakeFiles/crown_install_files"
  "changelog.gz"
  "crown.1.gz"
  "icons/crown-128.png"
  "icons/crown-16.png"
  "icons/crown-24.png"
  "icons/crown-256.png"
  "icons/crown-32.png"
  "icons/crown-48.png"
  "icons/crown-64.png"
)

# Per-language clean rules from dependency scanning.
foreach(lang )
  include(CMakeFiles/crown_install_files.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
