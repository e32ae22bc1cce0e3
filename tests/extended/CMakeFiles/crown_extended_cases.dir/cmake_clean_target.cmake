file(REMOVE_RECURSE
  "libcrown_extended_cases.a"
)
