#!/usr/bin/env bash
# Makes a throw-away certificate authority and server certificates for the
# local HTTPS stub, in OUT_DIR:
#   ca.pem                      the test authority
#   server.pem, server.key      signed by it, for the platform's hosts, localhost and 127.0.0.1
#   bundle.pem                  the system's trust store plus ca.pem
#   stranger-ca.pem             an authority that nobody trusts
#   stranger.pem, stranger.key  signed by it, for the same names
# Usage: make-test-ca.sh OUT_DIR [HOST...]   (default hosts: app.movek.ir zolf.movek.ir)
set -euo pipefail
out=${1:?usage: make-test-ca.sh OUT_DIR [HOST...]}
shift
hosts=("$@")
((${#hosts[@]})) || hosts=(app.movek.ir zolf.movek.ir)
mkdir -p "$out"
cd "$out"

san="DNS:localhost,IP:127.0.0.1"
for h in "${hosts[@]}"; do san="DNS:$h,$san"; done

new_key() { openssl genpkey -algorithm EC -pkeyopt ec_paramgen_curve:P-256 -out "$1" 2>/dev/null; }

make_authority() {  # name
  new_key "$1-ca.key"
  openssl req -x509 -new -key "$1-ca.key" -sha256 -days 2 -subj "/CN=$1 test authority" \
    -addext "basicConstraints=critical,CA:TRUE" -addext "keyUsage=critical,keyCertSign,cRLSign" \
    -out "$1-ca.pem" 2>/dev/null
}

make_server() {  # authority, output name
  new_key "$2.key"
  openssl req -new -key "$2.key" -subj "/CN=${hosts[0]}" -out "$2.csr" 2>/dev/null
  printf 'subjectAltName=%s\nbasicConstraints=critical,CA:FALSE\nextendedKeyUsage=serverAuth\n' \
    "$san" >"$2.ext"
  openssl x509 -req -in "$2.csr" -CA "$1-ca.pem" -CAkey "$1-ca.key" -CAcreateserial \
    -days 2 -sha256 -extfile "$2.ext" -out "$2.pem" 2>/dev/null
  rm -f "$2.csr" "$2.ext"
}

make_authority test
make_server test server
mv test-ca.pem ca.pem
make_authority stranger
make_server stranger stranger

system_bundle=/etc/ssl/certs/ca-certificates.crt
{ [ -r "$system_bundle" ] && cat "$system_bundle"; cat ca.pem; } >bundle.pem
