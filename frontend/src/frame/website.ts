// The maker's web site as the pages name it, and its support e-mail address:
// settings of the build, shown in messages that send the user there.
export const WEBSITE_NAME = "tarsk.app";
export const SUPPORT_EMAIL = "support@tarsk.app";
