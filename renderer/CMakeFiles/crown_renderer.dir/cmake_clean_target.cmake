file(REMOVE_RECURSE
  "libcrown_renderer.a"
)
