file(REMOVE_RECURSE
  "libcrown_platform.a"
)
