file(REMOVE_RECURSE
  "libcrown_fast.a"
)
