file(REMOVE_RECURSE
  "libcrown_support.a"
)
