# What the menu-tool shell tests share; each test sources it after naming `tool`.
#   work     a throw-away folder, removed when the test ends
#   HOME     a throw-away home inside it, so no key or setting of the user's is read or written
#   fail     counts a failed check and says which
#   run      run EXPECTED_STATUS ARGS...: the tool on the data folder $data, its output kept in
#            $work/out and $work/err
#   finish   finish NAME: exits 1 when a check failed, otherwise says that all passed
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/home"
export HOME="$work/home"
unset XDG_DATA_HOME XDG_CONFIG_HOME MENU_EDITOR_HOME

failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}
run() {
    expected=$1
    shift
    "$tool" --root "$data" "$@" >"$work/out" 2>"$work/err"
    status=$?
    [ "$status" -eq "$expected" ] || fail "menu-tool $* exited $status, expected $expected; stderr: $(cat "$work/err")"
}
finish() {
    [ "$failures" -eq 0 ] || exit 1
    echo "$1: all checks passed"
}
