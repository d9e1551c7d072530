#!/bin/sh
# The document view where /dev/shm cannot be written, as in a locked-down or container session:
# the test binary runs in a mount namespace of its own with /dev/shm read-only. Skipped where no
# such namespace can be made (an unprivileged user without user namespaces), and says why.
# Usage: without_dev_shm.sh DOCUMENT_VIEW_TEST
set -u
test_binary=$1
if [ "$(id -u)" -eq 0 ]; then namespace="unshare -m"; else namespace="unshare -rm"; fi
if ! $namespace true 2>/dev/null; then
    echo "SKIP: no mount namespace can be made here ($namespace), so /dev/shm cannot be taken away"
    exit 77
fi
exec $namespace sh -c '
    mount -t tmpfs -o ro,size=1m tmpfs /dev/shm || exit 1
    if touch /dev/shm/written 2>/dev/null; then echo "FAIL: /dev/shm is still writable"; exit 1; fi
    MENU_TEST_READ_ONLY_DEV_SHM=1 exec xvfb-run -a -s "-screen 0 1366x768x24" "$1" \
        withoutDevShmADocumentShowsAllTheSame' sh "$test_binary"
