# Sourced by the project's scripts: configures and builds one CMake preset,
# quietly unless something fails.
velmora_build() {  # PRESET [TARGET...]
    local preset=$1
    shift
    local targets=()
    [ $# -gt 0 ] && targets=(--target "$@")
    cmake --preset "$preset" >/dev/null && cmake --build --preset "$preset" "${targets[@]}"
}
