# The manual page: mandoc -T lint finds nothing to say about it, and it renders.
# bash tests/man_lint.sh PAGE
set -u
page=${1:?usage: $0 PAGE}
command -v mandoc >/dev/null || { echo "mandoc is missing (Debian: mandoc)"; exit 1; }
out=$(mandoc -T lint "$page" 2>&1); st=$?
if [ "$st" != 0 ] || [ -n "$out" ]; then
    printf 'mandoc -T lint (status %s):\n%s\n' "$st" "$out"
    exit 1
fi
text=$(mandoc -T utf8 "$page" | col -b)
for want in SINOPSIS /C /A /B --list --export --import --create --check TECLAS ARCHIVOS ENTORNO \
            ZORANTE_PASSWORD "ESTADO DE SALIDA" EJEMPLOS; do
    grep -qF -- "$want" <<<"$text" || { echo "the page lacks $want"; exit 1; }
done
echo "ok - zorante.1 lints clean"
