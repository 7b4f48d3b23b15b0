# Sourced by the black-box scripts that run the game against the product server: a work
# folder removed at exit with the server stopped, `fail`, and the server seeded and serving.
#   seed_product_server SERVER          seeds $work/demo.db and the creatives in $work/files
#   serve_product_server SERVER [ARGS]  serves them in the background; sets $url
work=$(mktemp -d)
pid=""
cleanup() {
    if [ -n "$pid" ]; then kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; fi
    rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

seed_product_server() {
    "$1" seed --db "$work/demo.db" --files "$work/files" >/dev/null
}

serve_product_server() {
    local server=$1
    shift
    "$server" serve --db "$work/demo.db" --files "$work/files" "$@" >"$work/serve.out" &
    pid=$!
    for _ in $(seq 1 200); do
        grep -q 'listening on' "$work/serve.out" 2>/dev/null && break
        sleep 0.05
    done
    url=$(sed -n 's/^product-server: listening on //p' "$work/serve.out")
    [ -n "$url" ] || fail "the product server did not start"
}
