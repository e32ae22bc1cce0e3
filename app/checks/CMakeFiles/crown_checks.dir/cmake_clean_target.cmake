file(REMOVE_RECURSE
  "libcrown_checks.a"
)
