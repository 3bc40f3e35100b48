"""A certificate authority made at test time, and a trust store that adds it.

The certificates come from the project's CA maker script (make-test-ca.sh
of the sign-in tests' support folder): a CA, a server certificate for a list
of host names (and 127.0.0.1), and a stranger certificate that nobody
trusts. This module adds the CA to a copy of the system's certificate
folder, ready to be bind-mounted over /etc/ssl/certs. GnuTLS (WebKit's glib-networking) reads the bundle file
ca-certificates.crt; OpenSSL and libcurl read the same file and the hashed
links of the folder.
"""

import dataclasses
import os
import shutil
import subprocess

SYSTEM_CERT_DIR = "/etc/ssl/certs"
BUNDLE_NAME = "ca-certificates.crt"


@dataclasses.dataclass(frozen=True)
class TlsFiles:
    ca_cert: str        # PEM of the test CA
    server_cert: str    # PEM of the server certificate (every host name, 127.0.0.1)
    server_key: str     # its private key
    stranger_cert: str  # the same names, signed by an authority nobody trusts
    stranger_key: str


def _openssl(*args: str) -> str:
    done = subprocess.run(["openssl", *args], check=True, capture_output=True, text=True)
    return done.stdout


def make_test_ca(folder: str, names: list[str], maker: str) -> TlsFiles:
    """Make the certificates in `folder` with the project's CA maker script
    (make-test-ca.sh OUT_DIR HOST...)."""
    os.makedirs(folder, exist_ok=True)
    subprocess.run(["bash", maker, folder, *names], check=True,
                   stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    path = lambda name: os.path.join(folder, name)  # noqa: E731
    return TlsFiles(path("ca.pem"), path("server.pem"), path("server.key"),
                    path("stranger.pem"), path("stranger.key"))


def make_trust_folder(folder: str, ca_cert: str, hashed_link: bool = True) -> str:
    """Copy the system certificate folder into `folder` (links kept as links)
    and add `ca_cert` to its bundle and, with `hashed_link`, as a hashed link
    (without it the CA is in the bundle file alone, as when an administrator
    appends an authority to the bundle). Returns `folder`."""
    if os.path.exists(folder):
        shutil.rmtree(folder)
    shutil.copytree(SYSTEM_CERT_DIR, folder, symlinks=True)
    with open(ca_cert, encoding="utf-8") as f:
        pem = f.read()
    bundle = os.path.join(folder, BUNDLE_NAME)
    if os.path.islink(bundle):
        os.unlink(bundle)
    system_bundle = os.path.join(SYSTEM_CERT_DIR, BUNDLE_NAME)
    existing = ""
    if os.path.exists(system_bundle):
        with open(system_bundle, encoding="utf-8") as f:
            existing = f.read()
    with open(bundle, "w", encoding="utf-8") as f:
        f.write(existing.rstrip("\n") + "\n" + pem if existing else pem)
    if not hashed_link:
        return folder
    local_name = "movek-test-ca.pem"
    shutil.copyfile(ca_cert, os.path.join(folder, local_name))
    subject_hash = _openssl("x509", "-noout", "-subject_hash", "-in", ca_cert).strip()
    index = 0
    while os.path.lexists(os.path.join(folder, f"{subject_hash}.{index}")):
        index += 1
    os.symlink(local_name, os.path.join(folder, f"{subject_hash}.{index}"))
    return folder
