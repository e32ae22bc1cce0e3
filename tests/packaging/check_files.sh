#!/usr/bin/env bash
# The files crown installs beside the program: the manual page renders without a warning, the
# desktop entry and the AppStream metainfo validate. A missing checker skips its check.
set -uo pipefail
SOURCE=$1
WHAT=$2
skip() { echo "skipped: $1 not found"; exit 77; }
case $WHAT in
manpage)
    command -v groff >/dev/null || skip groff
    warnings=$(groff -man -ww -z "$SOURCE/docs/crown.1" 2>&1)
    [ -z "$warnings" ] || { echo "groff -ww: $warnings"; exit 1; }
    if command -v man >/dev/null; then
        warnings=$(MANWIDTH=80 man --warnings=w -l "$SOURCE/docs/crown.1" 2>&1 >/dev/null)
        [ -z "$warnings" ] || { echo "man -l: $warnings"; exit 1; }
    fi
    # Every option the program knows is in the manual page.
    for option in $(grep -o -- '"--[a-z]*' "$SOURCE/app/cli/options.cpp" | tr -d '"' | sort -u); do
        grep -q -- "\\\\-\\\\${option#-}" "$SOURCE/docs/crown.1" ||
            { echo "the manual page lacks $option"; exit 1; }
    done
    echo "ok: the manual page renders without warnings and names every option"
    ;;
desktop)
    command -v desktop-file-validate >/dev/null || skip desktop-file-validate
    desktop-file-validate "$SOURCE"/data/desktop/*.desktop || exit 1
    echo "ok: the desktop entry validates"
    ;;
metainfo)
    command -v appstreamcli >/dev/null || skip appstreamcli
    appstreamcli validate --no-net --pedantic "$SOURCE"/data/desktop/*.metainfo.xml || exit 1
    ;;
esac
