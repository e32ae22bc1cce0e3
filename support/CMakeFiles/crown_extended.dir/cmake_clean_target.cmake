file(REMOVE_RECURSE
  "libcrown_extended.a"
)
