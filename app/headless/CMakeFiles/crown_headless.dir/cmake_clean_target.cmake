file(REMOVE_RECURSE
  "libcrown_headless.a"
)
