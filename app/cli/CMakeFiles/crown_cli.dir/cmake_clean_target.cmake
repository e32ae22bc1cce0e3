file(REMOVE_RECURSE
  "libcrown_cli.a"
)
