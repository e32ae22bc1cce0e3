file(REMOVE_RECURSE
  "libcrown_window.a"
)
