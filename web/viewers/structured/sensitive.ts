const COMPOUND_NAMES = [
  "api_key",
  "private_key",
  "public_key",
  "access_key",
  "secret_key",
  "signing_key",
  "encryption_key",
  "decryption_key",
  "auth_key",
  "client_secret",
  "jwt_secret",
  "app_secret",
  "client_id",
  "access_token",
  "refresh_token",
  "id_token",
  "auth_token",
  "connection_string",
  "conn_str",
  "database_url",
  "db_url",
  "db_password",
  "db_pass",
  "db_pwd",
  "smtp_password",
  "smtp_pass",
  "mail_password",
  "mail_pass",
  "aws_secret",
  "aws_access_key",
  "stripe_key",
  "stripe_secret",
];
const COMPOUND_FORMS = COMPOUND_NAMES.flatMap((name) => [name, name.replaceAll("_", "-")]);

const SECRET_WORDS = new Set([
  "secret",
  "secrets",
  "password",
  "passwd",
  "pass",
  "pwd",
  "apikey",
  "token",
  "bearer",
  "authorization",
  "credentials",
  "credential",
  "signature",
]);

// Beginnings of well-known token formats.
const TOKEN_PREFIXES = [
  "sk_",
  "pk_live_",
  "rk_live_", // payment keys: secret, live publishable, live restricted
  "ghp_",
  "gho_",
  "ghs_",
  "ghu_",
  "github_pat_", // code hosting: personal, OAuth, server, user, fine-grained
  "xoxb-",
  "xoxp-",
  "xoxa-",
  "xoxs-", // chat: bot, user, workspace, app
  "glpat-", // second code host's personal access token
  "npm_",
  "pypi-", // package registries
  "Bearer ",
  "Basic ", // HTTP authentication schemes
  "eyJ", // Base64url of '{"': a JSON Web Token
  "AKIA", // cloud access-key identifier
];

const TOKEN_CHARACTERS = /^[A-Za-z0-9+/=_\-.:]+$/;

function keyLooksSecret(key: string): boolean {
  const lower = key.toLowerCase();
  if (COMPOUND_FORMS.some((form) => lower.includes(form))) return true;
  return lower.split(/[_\-./]+/).some((part) => part !== "" && SECRET_WORDS.has(part));
}

function valueLooksSecret(value: string): boolean {
  if (value.length < 8) return false;
  if (TOKEN_PREFIXES.some((prefix) => value.startsWith(prefix))) return true;
  return (
    value.length >= 32 &&
    !/\s/.test(value) &&
    /[A-Za-z]/.test(value) &&
    /[0-9]/.test(value) &&
    TOKEN_CHARACTERS.test(value)
  );
}

export function isSensitiveEntry(key: string, value: unknown): boolean {
  return keyLooksSecret(key) || (typeof value === "string" && valueLooksSecret(value));
}
