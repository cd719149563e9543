#!/bin/sh
# Runs a test program with VD_SMALL_DISK naming a file system of 256 KiB of its own,
# mounted in a private user and mount namespace, so that a test can fill a disk for real.
# Where the system allows no user namespaces the program runs as it is and such tests skip.
if unshare --map-root-user --mount true 2>/dev/null; then
  exec unshare --map-root-user --mount sh -c '
    disk=$(mktemp -d) || exit 1
    mount -t tmpfs -o size=256k vd_small_disk "$disk" && VD_SMALL_DISK="$disk" "$@"
    status=$?
    umount "$disk"
    rmdir "$disk"
    exit $status' on_small_disk "$@"
fi
echo "no user namespaces here: the test runs on the ordinary disk" >&2
exec "$@"
