#!/bin/sh
# --version of both programs: the version CMake's project() sets, printed alone, status 0, with no
# display and no data folder (the window must answer before Qt or the data folder is touched);
# --help and -h print the usage the same way.
# Usage: version_test.sh MENU_TOOL MENU_EDITOR VERSION
set -u
tool=$1
editor=$2
version=$3
. "$(dirname "$0")/tool_test_lib.sh"
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
export HOME="$work/nowhere"  # does not exist: nothing may be created

for program in "$tool" "$editor"; do
    name=$(basename "$program")
    out=$("$program" --version 2>"$work/err")
    status=$?
    [ "$status" -eq 0 ] || fail "$name --version exited $status: $(cat "$work/err")"
    [ "$out" = "$name $version" ] || fail "$name --version printed '$out', expected '$name $version'"
    [ ! -s "$work/err" ] || fail "$name --version wrote to stderr: $(cat "$work/err")"
done
# --help and -h: the usage on standard output, status 0, no display needed either.
for program in "$tool" "$editor"; do
    name=$(basename "$program")
    for asked in --help -h; do
        out=$("$program" "$asked" 2>"$work/err")
        status=$?
        [ "$status" -eq 0 ] || fail "$name $asked exited $status: $(cat "$work/err")"
        case "$out" in
            "Как вызывать: $name"*) ;;
            *) fail "$name $asked printed no usage: $out" ;;
        esac
        [ ! -s "$work/err" ] || fail "$name $asked wrote to stderr: $(cat "$work/err")"
    done
done
[ ! -e "$HOME" ] || fail "--version made $HOME"
finish version_test
