file(REMOVE_RECURSE
  "libcrown_answered_run.a"
)
