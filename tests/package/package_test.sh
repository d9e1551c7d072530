#!/usr/bin/env bash
# The Debian package on a clean machine: a fresh minimal Debian 12 root (debootstrap) gets only the
# package and what it depends on, through apt, as a school's administrator installs it; then a
# teacher's account uses it there: menu-tool makes the demo canteen and the documents of a day,
# the README's lines for /food (the command, the cron job) and the backup run as written there,
# the window starts under Xvfb on that canteen, each user's data lands in ~/.local/share/menu-editor,
# and removing the package leaves that data alone.
#
# Run as root (debootstrap, chroot and mounts need it): ./dev package-test. It builds the package
# with ./dev package first. The minimal root is made once and kept as a tarball in
# build-package/package-test/ (with the .deb files apt downloaded), so later runs start from a new
# copy of it in a minute or two; delete that folder to begin from scratch.
# MENU_DEBIAN_MIRROR names another Debian mirror.
set -euo pipefail
cd "$(dirname "$0")/../.."
repo=$PWD

[ "$(id -u)" -eq 0 ] || { echo "package_test.sh: run as root (debootstrap, chroot, mount)" >&2; exit 2; }
mirror=${MENU_DEBIAN_MIRROR:-http://deb.debian.org/debian}
suite=bookworm
started=$(date +%s)
say() { echo "== $(($(date +%s) - started)) s: $*"; }

failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

say "building the package"
./dev package
deb=$(ls "$repo"/build-package/menu-editor_*.deb)
version=$(dpkg-deb -f "$deb" Version)

cache=$repo/build-package/package-test
mkdir -p "$cache/apt-archives/partial"
tarball=$cache/$suite-minbase.tar
if [ ! -s "$tarball" ]; then
    say "making a minimal $suite root with debootstrap (once; kept as $tarball)"
    fresh=$(mktemp -d "$cache/debootstrap.XXXXXX")
    debootstrap --variant=minbase "$suite" "$fresh" "$mirror"
    chmod 755 "$fresh"  # the root's "/" as any machine has it, not mktemp's 700
    tar -C "$fresh" --numeric-owner -cf "$tarball.part" .
    mv "$tarball.part" "$tarball"
    rm -rf --one-file-system "$fresh"
fi

root=$(mktemp -d "$cache/root.XXXXXX")
mounts=()
window_pid=
cleanup() {
    # Only what this script started and mounted, the last mounted first.
    [ -z "$window_pid" ] || kill "$window_pid" 2>/dev/null || true
    local i
    for ((i = ${#mounts[@]} - 1; i >= 0; i--)); do
        umount "${mounts[i]}" 2>/dev/null || umount -l "${mounts[i]}" || true
    done
    for ((i = ${#mounts[@]} - 1; i >= 0; i--)); do
        if mountpoint -q "${mounts[i]}"; then
            echo "still mounted: ${mounts[i]}; $root is left in place" >&2
            return
        fi
    done
    rm -rf --one-file-system "$root"
}
trap cleanup EXIT
mount_in_root() {
    local target=$root$1
    shift
    mkdir -p "$target"
    mount "$@" "$target"
    mounts+=("$target")
}

say "a fresh root from the tarball in $root"
tar -C "$root" --numeric-owner -xf "$tarball"
chmod 755 "$root"
mount_in_root /proc -t proc proc
mount_in_root /dev/pts -t devpts -o newinstance,ptmxmode=0666 devpts
mount_in_root /dev/shm -t tmpfs tmpfs
# apt keeps what it downloads here between runs: what gets installed is still chosen afresh.
mount_in_root /var/cache/apt/archives --bind "$cache/apt-archives"
cp /etc/resolv.conf "$root/etc/resolv.conf"
# The machine an administrator has: the release with its updates and security fixes.
cat >"$root/etc/apt/sources.list" <<EOF
deb $mirror $suite main
deb $mirror $suite-updates main
deb http://deb.debian.org/debian-security $suite-security main
EOF
cp "$deb" "$root/tmp/"

# in_root [--user] COMMAND...: a command in the root, as root or as the teacher, with a clean
# environment as a login would give it.
in_root() {
    local user=(--userspec=0:0) home=/root
    if [ "$1" = "--user" ]; then
        user=(--userspec="$teacher_ids")
        home=/home/teacher
        shift
    fi
    chroot "${user[@]}" "$root" /usr/bin/env -i HOME="$home" LANG=C.UTF-8 \
        PATH=/usr/local/bin:/usr/bin:/bin:/usr/sbin:/sbin DEBIAN_FRONTEND=noninteractive "$@"
}

say "apt-get install ./$(basename "$deb") (its dependencies only, no recommended packages)"
in_root apt-get update -q
in_root sh -c "cd /tmp && apt-get install -y -q --no-install-recommends ./$(basename "$deb")"
in_root dpkg -s menu-editor | grep -q "^Status: install ok installed" || fail "menu-editor is not installed"

say "what the package put in place"
for file in /usr/bin/menu-editor /usr/bin/menu-tool /usr/share/applications/menu-editor.desktop \
    /usr/share/icons/hicolor/scalable/apps/menu-editor.svg /usr/share/man/man1/menu-editor.1.gz \
    /usr/share/man/man1/menu-tool.1.gz /usr/share/man/ru/man1/menu-tool.1.gz \
    /usr/share/doc/menu-editor/copyright /usr/share/doc/menu-editor/changelog.gz \
    /usr/share/qt6/translations/qtbase_ru.qm /usr/lib/qt6/libexec/QtWebEngineProcess; do
    [ -e "$root$file" ] || fail "no $file"
done
in_root fc-list :lang=ru family | grep -q . || fail "no font with Cyrillic letters"
for program in /usr/bin/menu-editor /usr/bin/menu-tool /usr/lib/qt6/libexec/QtWebEngineProcess; do
    missing=$(in_root ldd "$program" | grep "not found" || true)
    [ -z "$missing" ] || fail "$program misses libraries: $missing"
done
for program in menu-editor menu-tool; do
    out=$(in_root "$program" --version) || fail "$program --version failed"
    [ "$out" = "$program $version" ] || fail "$program --version printed '$out', expected '$program $version'"
done

say "a teacher's account uses menu-tool"
in_root useradd --create-home --shell /bin/bash teacher
teacher_ids=$(in_root id -u teacher):$(in_root id -g teacher)
data=/home/teacher/.local/share/menu-editor
school=/home/teacher/school
day=01.09.2026
# No data folder named: the teacher's own, since /usr/bin is no place for data.
in_root --user menu-tool demo || fail "menu-tool demo failed"
[ -f "$root$data/base/data.mnx" ] || fail "menu-tool demo wrote no $data/base/data.mnx"
[ ! -e "$root/usr/bin/base" ] || fail "data was written into /usr/bin"
in_root --user menu-tool --root "$school" demo || fail "menu-tool --root $school demo failed"
in_root --user menu-tool --root "$school" new-day "$day" || fail "menu-tool new-day failed"
for kind in "Льготное 7-11 лет" "Платное"; do
    # The questions answered come first; the last line names the folder.
    out=$(in_root --user menu-tool --root "$school" print "$day" "$kind") || fail "menu-tool print $day $kind failed"
    folder=$(printf '%s\n' "$out" | tail -n 1)
    [ "$folder" = "$school/menu/$day/$kind" ] || fail "print named the folder '$folder'"
    for document in "Требование-накладная.html" "Меню.html" "${day}_$kind.xlsx"; do
        [ -s "$root$school/menu/$day/$kind/$document" ] || fail "print made no $kind/$document"
    done
done
in_root --user mkdir -p /home/teacher/food
in_root --user menu-tool --root "$school" food "$day" 07.09.2026 --kind "Льготное 7-11 лет" \
    --out /home/teacher/food || fail "menu-tool food failed"
[ -s "$root/home/teacher/food/2026-09-01-sm.xlsx" ] || fail "food wrote no 2026-09-01-sm.xlsx"

say "the README's commands for /food and the backup, as written there"
# The administrator gives the teacher the site's folder; the teacher's canteen has a menu on 01.09.
in_root mkdir -p /var/www/school/food
in_root chown "$teacher_ids" /var/www/school/food
in_root --user menu-tool new-day "$day" || fail "menu-tool new-day in the teacher's own folder failed"
food_line=$(grep -E '^ +menu-tool food ' README.md | sed 's/^ *//')
cron_line=$(grep -E '^[0-9]+ [0-9]+ \* \* \* ' README.md)
backup_line=$(grep -o 'tar czf [^`]*' README.md)
[ "$(printf '%s\n' "$food_line" | wc -l)" -eq 1 ] && [ "$(printf '%s\n' "$cron_line" | wc -l)" -eq 1 ] &&
    [ "$(printf '%s\n' "$backup_line" | wc -l)" -eq 1 ] || fail "the README should show one food line, one cron line and one backup line"
in_root --user sh -c "$food_line" || fail "README: $food_line"
[ -s "$root/var/www/school/food/2026-09-01-sm.xlsx" ] || fail "README's food line wrote no 2026-09-01-sm.xlsx"
rm -f "$root"/var/www/school/food/*
# cron runs the rest of the line with sh, a bare % ending the command and \% standing for %; its
# PATH is short. `date` is held at 31.08.2026 so that "tomorrow" is the day with a menu.
cron_command=$(printf '%s' "$cron_line" | cut -d' ' -f6-)
if printf '%s' "$cron_command" | grep -qE '(^|[^\\])%'; then fail "a bare % in the cron line"; fi
cron_command=$(printf '%s' "$cron_command" | sed 's/\\%/%/g')
mkdir -p "$root/tmp/fixed-clock"
cat >"$root/tmp/fixed-clock/date" <<'EOF'
#!/bin/sh
if [ "$1" = "-d" ]; then
    when=$2
    shift 2
    exec /usr/bin/date -d "2026-08-31 12:00 $when" "$@"
fi
exec /usr/bin/date -d "2026-08-31 12:00" "$@"
EOF
chmod 755 "$root/tmp/fixed-clock/date"
chroot --userspec="$teacher_ids" "$root" /usr/bin/env -i HOME=/home/teacher LOGNAME=teacher SHELL=/bin/sh \
    PATH=/tmp/fixed-clock:/usr/bin:/bin /bin/sh -c "cd && $cron_command" || fail "README's cron line failed"
[ -s "$root/var/www/school/food/2026-09-01-sm.xlsx" ] || fail "README's cron line wrote no 2026-09-01-sm.xlsx"
in_root --user sh -c "cd && $backup_line" || fail "README: $backup_line"
in_root --user sh -c 'tar tzf ~/столовая-*.tar.gz' | grep -qx "menu-editor/base/$day/data.mnx" ||
    fail "README's backup line did not keep the teacher's data folder"

say "the window under Xvfb (xvfb and x11-utils installed now, as test tools only)"
in_root apt-get install -y -q --no-install-recommends xvfb xauth x11-utils
organisation=$(cat "$repo/examples/demo/organisation.txt")
caption="Редактор меню v $version - $organisation"
# Inside the root, under xvfb-run: start the window, wait (bounded) for its caption among the
# top-level windows, then until the screen shows more than a handful of colours; it must still be
# running then. The screen is kept as /tmp/screen.xwd for the picture below.
cat >"$root/tmp/window_check.sh" <<'EOF'
#!/bin/sh
caption=$1
menu-editor >/tmp/menu-editor.log 2>&1 &
pid=$!
found=
for i in $(seq 1 600); do
    kill -0 "$pid" 2>/dev/null || { echo "menu-editor ended at once"; cat /tmp/menu-editor.log; exit 1; }
    if xwininfo -root -tree | grep -qF "\"$caption\""; then found=1; break; fi
    sleep 0.1
done
[ -n "$found" ] || { echo "no window captioned $caption"; xwininfo -root -tree; cat /tmp/menu-editor.log; exit 1; }
echo "window: $caption"
colours=0
for i in $(seq 1 300); do
    cp /tmp/fb/Xvfb_screen0 /tmp/screen.xwd
    # XWD: a big-endian header (its size first, the colour count at byte 76), colours, pixels.
    colours=$(perl -e 'local $/; my $x = <STDIN>; my ($size) = unpack "N", $x; my $n = unpack "N", substr($x, 76, 4);
        my %seen; $seen{$_} = 1 for unpack "N*", substr($x, $size + 12 * $n); print scalar keys %seen' </tmp/screen.xwd)
    [ "$colours" -lt 16 ] || break
    sleep 0.1
done
echo "colours on the screen: $colours"
kill -0 "$pid" 2>/dev/null || { echo "menu-editor ended"; cat /tmp/menu-editor.log; exit 1; }
kill "$pid"
wait "$pid" 2>/dev/null
[ "$colours" -ge 16 ] || { echo "the screen stayed blank"; exit 1; }
EOF
chmod 755 "$root/tmp/window_check.sh"
in_root --user mkdir -p /tmp/fb
in_root --user xvfb-run -a -s "-screen 0 1366x768x24 -fbdir /tmp/fb" /tmp/window_check.sh "$caption" ||
    fail "the window did not show the demo canteen"
bases=$(cd "$root" && find home/teacher usr -name data.mnx | LC_ALL=C sort | tr '\n' ' ')
expected=
for folder in home/teacher/.local/share/menu-editor home/teacher/school; do
    expected="$expected$folder/base/$day/data.mnx $folder/base/data.mnx "
done
[ "$bases" = "$expected" ] || fail "bases other than the teacher's two data folders: $bases"
if [ -s "$root/tmp/screen.xwd" ]; then
    python3 "$repo/tests/package/xwd_to_png.py" "$root/tmp/screen.xwd" "$cache/menu-editor.png" &&
        echo "picture of the window: $cache/menu-editor.png"
fi

say "apt-get remove leaves the users' data alone"
before=$(cd "$root/home/teacher" && find .local/share/menu-editor school -type f | sort | xargs -d '\n' sha256sum)
in_root apt-get remove -y -q menu-editor
# The package has no configuration files, so removing it purges it too.
[ -z "$(in_root dpkg-query -W -f='${db:Status-Status}' menu-editor 2>/dev/null | grep -v not-installed)" ] ||
    fail "menu-editor is not gone: $(in_root dpkg-query -W -f='${db:Status-Status}' menu-editor)"
[ ! -e "$root/usr/bin/menu-editor" ] || fail "menu-editor is still there after remove"
after=$(cd "$root/home/teacher" && find .local/share/menu-editor school -type f | sort | xargs -d '\n' sha256sum)
[ "$before" = "$after" ] || fail "removing the package changed the users' data"

say "done"
if [ "$failures" -ne 0 ]; then
    echo "package_test: $failures checks failed"
    exit 1
fi
echo "package_test: all checks passed"
