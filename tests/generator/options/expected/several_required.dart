class Demo {
  int id;
  String title;
  dynamic note;
  DemoOwner owner;
  List<String>? labels;

  Demo({
    required this.id,
    required this.title,
    this.note,
    required this.owner,
    this.labels,
  });

  factory Demo.fromJson(Map<String, dynamic> json) => Demo(
    id: json['id'],
    title: json['title'].toString(),
    note: json['note'],
    owner: DemoOwner.fromJson(json['owner']),
    labels: (json['labels'] as List?)
        ?.map<String>((e) => e.toString())
        .toList(),
  );

  Map<String, dynamic> toJson() {
    return {
      'id': id,
      'title': title,
      'note': note,
      'owner': owner.toJson(),
      'labels': labels,
    };
  }
}

class DemoOwner {
  String login;
  String? site;

  DemoOwner({required this.login, this.site});

  factory DemoOwner.fromJson(Map<String, dynamic> json) => DemoOwner(
    login: json['login'].toString(),
    site: json['site']?.toString(),
  );

  Map<String, dynamic> toJson() {
    return {'login': login, 'site': site};
  }
}
